      SUBROUTINE T
      REAL GA
      COMMON /SCR/ SCR(10,18)
      EQUIVALENCE (GA, SCR(1,19))
      GA = 1.0
      END
