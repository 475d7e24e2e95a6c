      SUBROUTINE A
      COMMON /C/ X, Y
      X = 1.0
      Y = 2.0
      CALL S(1.0, 2)
      END
