*     CHARACTER AND NUMERIC UTILITIES IN THE OLD STYLE
      CHARACTER*(*) FUNCTION UPCASE(S)
      CHARACTER*(*) S
      INTEGER I, K
      UPCASE = S
      DO 10 I = 1, LEN(S)
         K = ICHAR(S(I:I))
         IF (K .GE. ICHAR('a') .AND. K .LE. ICHAR('z'))
     +      UPCASE(I:I) = CHAR(K - ICHAR('a') + ICHAR('A'))
   10 CONTINUE
      END
C
      INTEGER FUNCTION LENTRM(S)
      CHARACTER*(*) S
      DO 10 LENTRM = LEN(S), 1, -1
         IF (S(LENTRM:LENTRM) .NE. ' ') RETURN
   10 CONTINUE
      LENTRM = 0
      END
C
      DOUBLE PRECISION FUNCTION POLY(N, C, X)
      IMPLICIT DOUBLE PRECISION (A-H, O-Z)
      DIMENSION C(0:N)
      POLY = C(N)
      DO 10 I = N - 1, 0, -1
         POLY = POLY*X + C(I)
   10 CONTINUE
      RETURN
C     DERIVATIVE OF THE SAME POLYNOMIAL
      ENTRY DPOLY(N, C, X)
      DPOLY = N*C(N)
      DO 20 I = N - 1, 1, -1
         DPOLY = DPOLY*X + I*C(I)
   20 CONTINUE
      RETURN
      END
C
      SUBROUTINE NEWTON(F, DF, X0, TOL, MAXIT, X, IER)
      IMPLICIT DOUBLE PRECISION (A-H, O-Z)
      EXTERNAL F, DF
      PARAMETER (TINY = 1.0D-30)
      X = X0
      IER = 0
      DO 10 IT = 1, MAXIT
         D = DF(X)
         IF (ABS(D) .LT. TINY) GO TO 90
         DX = F(X)/D
         X = X - DX
         IF (ABS(DX) .LE. TOL*(1.0D0 + ABS(X))) RETURN
   10 CONTINUE
      IER = 1
      RETURN
   90 IER = 2
      END
C
      SUBROUTINE TABLE(IUNIT, N, A, LDA)
      INTEGER IUNIT, N, LDA
      REAL A(LDA, *)
      INTEGER I, J, KIND
      CHARACTER*10 LABEL(3)
      SAVE LABEL
      DATA LABEL /'SMALL', 'MEDIUM', 'LARGE'/
      DO 20 I = 1, N
         KIND = 1
         IF (A(I, 1) .GT. 10.0) KIND = 2
         IF (A(I, 1) .GT. 100.0) KIND = 3
         GO TO (11, 12, 13) KIND
   11    WRITE (IUNIT, 100) I, LABEL(1), (A(I, J), J = 1, N)
         GO TO 20
   12    WRITE (IUNIT, 100) I, LABEL(2), (A(I, J), J = 1, N)
         GO TO 20
   13    WRITE (IUNIT, 101) I
   20 CONTINUE
  100 FORMAT (1X, I4, 2X, A10, 5F10.3)
  101 FORMAT (1X, I4, 11H  TOO LARGE)
      END
