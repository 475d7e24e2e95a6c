      SUBROUTINE S
      INTEGER I
      COMMON /IOP/ IOP(50)
      DO 10 I = 1, 50
        IOP(I) = 0
   10 CONTINUE
      END
      SUBROUTINE T
      REAL GA
      COMMON /SCR/ SCR(10,18)
      EQUIVALENCE (GA, SCR(1,12))
      GA = 1.0
      END
