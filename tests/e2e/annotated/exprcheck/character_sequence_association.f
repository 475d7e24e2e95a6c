! args: -F
! A character array is associated with an explicit-shape or assumed-size
! dummy array by its character storage sequence, whatever the two lengths,
! whether the subroutine is defined before or after the call.
      SUBROUTINE PUTBUF(BUF, N)
      INTEGER N
      CHARACTER*1 BUF(N)
      PRINT *, BUF(1)
      END
      SUBROUTINE PUTALL(BUF)
      CHARACTER*4 BUF(*)
      PRINT *, BUF(1)
      END
      PROGRAM P
      CHARACTER*8 WORDS(10)
      WORDS = 'ABCDEFGH'
      CALL PUTBUF(WORDS, 80)
      CALL PUTALL(WORDS)
      CALL GETBUF(WORDS, 80)
      END
      SUBROUTINE GETBUF(BUF, N)
      INTEGER N
      CHARACTER*1 BUF(N)
      PRINT *, BUF(N)
      END
