      /* Declares an integer N and places it in the common block BLK. */
      INTEGER N
      COMMON /BLK/ N
