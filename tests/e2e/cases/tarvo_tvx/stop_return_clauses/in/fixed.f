      SUBROUTINE F1(K)
      INTEGER K
      IF (K .LT. 0) STOP 'NEGATIVE'
      END
      SUBROUTINE F2(K)
      INTEGER K
      IF (K .LT. 0)
     1   PAUSE 7
      END
      SUBROUTINE F3(K, *)
      INTEGER K
      IF (K .LT. 0) RETURN 1
      IF (K .GT. 0) ST OP
      END
