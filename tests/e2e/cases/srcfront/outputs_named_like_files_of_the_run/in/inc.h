      /* Declares N as an integer named constant whose value is one. */
      INTEGER N
      PARAMETER (N = 1)
