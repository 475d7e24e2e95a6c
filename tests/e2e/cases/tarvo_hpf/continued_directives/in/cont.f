      PROGRAM CONTF
      REAL X(50), Y(50), Z(50)
      INTEGER I
CHPF$ PROCESSORS P(2)
CHPF$ TEMPLATE T2(5, 10)
CHPF$ DISTRIBUTE X(BLOCK)
CHPF$+ ONTO P
*HPF$ ALIGN Y(I)
*HPF$1   WITH X(I)
CHPF$ ALIGN Z(:)
CHPF$+ WITH T2(:, :)
      DO 10 I = 1, 50
        X(I) = REAL(I)
        Y(I) = X(I)
        Z(I) = Y(I)
   10 CONTINUE
      PRINT *, Z(50)
      END
