      SUBROUTINE S1
      INCLUDE 'decl.inc'
      INCLUDE 'sub/uses.inc'
      A = 1.0
      END
      SUBROUTINE S2
      INCLUDE 'inner.inc'
      PRINT *, L
      END
      PROGRAM P
      INCLUDE 'labels.inc'
      GOTO 20
      END
