      SUBROUTINE ZBAL( M, N, B, LDB, RAB, CAB, ZDUM )
*
*     Row and column scales of a COMPLEX*16 matrix, written the way
*     LAPACK's balancing and pivot-growth routines take them.
*
      INTEGER            LDB, M, N
      DOUBLE PRECISION   RAB, CAB
      COMPLEX*16         B( LDB, * ), ZDUM
      INTEGER            I, J
      INTRINSIC          ABS, AIMAG, CONJG, DBLE, MAX, MIN, SQRT
      RAB = 0.0D+0
      CAB = 0.0D+0
      DO 20 J = 1, N
         DO 10 I = 1, M
            RAB = MAX( RAB, ABS( B( I, J ) ) )
            CAB = MAX( CAB, ABS( DBLE( B( I, J ) ) )+
     $            ABS( AIMAG( B( I, J ) ) ) )
            RAB = MIN( RAB, ABS( DBLE( B( I, J ) ) ) )
            ZDUM = CONJG( B( I, J ) )*SQRT( B( I, J ) )
            CAB = MAX( CAB, ABS( SQRT( ZDUM ) ) )
   10    CONTINUE
   20 CONTINUE
      RETURN
      END
