C     THE SAME IN FIXED FORM, ONE CONDITION CONTINUED ON A SECOND LINE.
      PROGRAM P
      REAL BETA
      BETA = 2.0
      IF (BETA .GT. 1.0)
      IF (BETA .GT. 1.0) BETA = 1.0
      IF (BETA .GT. 1.0
     1    )
      IF (BETA .GT. 1.0
     1    ) BETA = 0.5
   10 IF (BETA .GT. 1.0) GO TO 10
      IF (BETA) 20, 20, 20
   20 PRINT *, BETA
      END
