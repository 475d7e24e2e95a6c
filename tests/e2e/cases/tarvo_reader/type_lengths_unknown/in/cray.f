      PROGRAM LENCRAY
      LOGICAL*1 L
      LOGICAL*2 M
      L = .TRUE.
      M = L
      PRINT *, L, M
      END
