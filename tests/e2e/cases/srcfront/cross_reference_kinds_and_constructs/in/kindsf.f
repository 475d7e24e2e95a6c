      PROGRAM KF
      INTEGER, PARAMETER :: DP = 2
      DOUBLE PRECISION X
      X = 1.0_D P +
     &    2.0_
     &DP
      PRINT *, X
      END
