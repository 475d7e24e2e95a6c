      PROGRAM C
      CONTAINS
      END
