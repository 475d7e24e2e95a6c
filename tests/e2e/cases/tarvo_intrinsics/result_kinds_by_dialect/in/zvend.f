      SUBROUTINE ZVEND( M, N, B, LDB, RAB, R4, C8 )
*
*     The DOUBLE COMPLEX names of the vendor dialects give DOUBLE
*     PRECISION and DOUBLE COMPLEX results whatever the argument.
*
      INTEGER            LDB, M, N
      DOUBLE PRECISION   RAB
      REAL               R4
      COMPLEX            C8
      COMPLEX*16         B( LDB, * ), ZDUM
      INTEGER            I, J
      INTRINSIC          ABS, CDABS, DBLE, DCMPLX, DCONJG, DIMAG,
     $                   DREAL, MAX, ZABS
      DOUBLE PRECISION   CABS1
      CABS1( ZDUM ) = ABS( DBLE( ZDUM ) ) + ABS( DIMAG( ZDUM ) )
      DO 20 J = 1, N
         DO 10 I = 1, M
            RAB = MAX( RAB, CABS1( B( I, J ) ) )
            RAB = MAX( RAB, CDABS( B( I, J ) ) )
            RAB = MAX( RAB, ZABS( B( I, J ) ) )
            RAB = MAX( RAB, DREAL( B( I, J ) ) )
            RAB = MAX( RAB, DIMAG( B( I, J ) ) )
            RAB = MAX( RAB, ABS( DCONJG( B( I, J ) ) ) )
            RAB = MAX( RAB, ABS( DCMPLX( RAB, RAB ) ) )
            R4 = MAX( R4, CDABS( C8 ) )
            R4 = MAX( R4, DREAL( C8 ) )
            R4 = MAX( R4, DIMAG( C8 ) )
   10    CONTINUE
   20 CONTINUE
      RETURN
      END
