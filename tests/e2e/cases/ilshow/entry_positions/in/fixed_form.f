      SUBROUTINE S(A)
      INTEGER A
      A = 1
      ENTRY T(A)
      A = 2
      END
