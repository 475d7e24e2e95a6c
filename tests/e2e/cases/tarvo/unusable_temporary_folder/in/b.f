      SUBROUTINE B
      REAL R
      ALLOCATE (R)
      END
