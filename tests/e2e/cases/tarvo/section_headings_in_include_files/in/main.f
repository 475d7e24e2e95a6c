      PROGRAM P
      CALL A(1)
      CALL B(2)
      CALL C(3)
      END
      INCLUDE 'head.inc'
      INTEGER*3 K
      END
      INCLUDE 'outer.inc'
      SUBROUTINE C(I)
      INTEGER*3 K
      END
