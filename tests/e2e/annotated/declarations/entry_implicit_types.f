! args: -F
C     An ENTRY statement that follows executable statements names a
C     result typed by the IMPLICIT statements of its function, as the
C     function's own result is, not by the IMPLICIT rules outside it.
C     Same implicit type for the function and the entry: no message.
      FUNCTION CF(N)
      IMPLICIT CHARACTER*8 (C)
      CF = 'A'
      IF (N .GT. 0) RETURN
      ENTRY CE(N)
      CE = 'B'
      END
      FUNCTION DF(N)
      IMPLICIT DOUBLE PRECISION (D)
      DF = 1D0
      RETURN
      ENTRY DE(N)
      DE = DSQRT(4D0) + DSQRT(DF)
      END
      FUNCTION LF(N)
      IMPLICIT LOGICAL (L)
      LF = .TRUE.
      RETURN
      ENTRY LE(N)
      LE = N .GT. 0
      END
C     Different numeric implicit types: the entries share their storage.
      FUNCTION RF(N)
      IMPLICIT DOUBLE PRECISION (D)
      RF = 1.0
      RETURN
      ENTRY DE2(N)
      DE2 = DSQRT(DE2)
      END
C     A REAL function with a LOGICAL entry: storage shared as well.
      FUNCTION RF3(N)
      IMPLICIT LOGICAL (L)
      RF3 = 1.0
      RETURN
      ENTRY LE3(N)
      LE3 = .FALSE.
      END
C     A character function with a REAL entry, and a REAL function with a
C     CHARACTER entry, cannot share their results.
! expect(16): error: entries of the function "CF2" are not equivalenceable
      FUNCTION CF2(N)
      IMPLICIT CHARACTER*8 (C)
      CF2 = 'A'
      RETURN
      ENTRY RE(N)
      RE = 1.0
      END
! expect(16): error: entries of the function "RF2" are not equivalenceable
      FUNCTION RF2(N)
      IMPLICIT CHARACTER*8 (C)
      RF2 = 1.0
      RETURN
      ENTRY CE2(N)
      CE2 = 'B'
      END
C     IMPLICIT NONE with the types given by a type statement.
      FUNCTION CF3(N)
      IMPLICIT NONE
      INTEGER N
      CHARACTER*8 CF3, CE3
      CF3 = 'A'
      RETURN
      ENTRY CE3(N)
      CE3 = 'B'
      END
