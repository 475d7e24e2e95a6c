! args: -F
C     References to external procedures that the file defines only after
C     the unit that references them: each is checked against the later
C     definition as it would be were the definition first. Each wrong
C     reference stands beside a right one.
      PROGRAM P
      REAL Y(3), Z
      INTEGER K(2, 2)
      EXTERNAL FN
C     Too few arguments (at the CALL), then the right count.
! expect(7): error: too few arguments for the procedure AX
      CALL AX(3)
      CALL AX(3, Y)
C     Too many (at the first extra actual), then the right count.
! expect(21): error: too many arguments for the procedure BX
      CALL BX(3, Y, 4)
      CALL BX(3, Y)
C     A function reference with one argument too many, then with one.
! expect(18): error: too many arguments for the procedure F
      Z = F(1.0, 2.0)
      Z = F(1.0)
C     A function reference with too few (at the function's name).
! expect(11): error: too few arguments for the procedure G
      Z = G(1.0)
      Z = G(1.0, 2.0)
C     An actual of the wrong type, then of the right one.
! expect(15): error: incompatible argument for the procedure CX
      CALL CX(3.0)
      CALL CX(3)
C     An ENTRY of a later subroutine.
! expect(18): error: too many arguments for the procedure EY
      CALL EY(1, 2)
      CALL EY(1)
C     Still accepted: an array element for an array dummy, a rank-2 array
C     for a rank-1 dummy, a constant for an assumed-length dummy, a
C     procedure name, and an alternate return.
      CALL AX(2, Y(2))
      CALL DX(K)
      CALL SX('ABC')
      CALL PX(FN)
      CALL RX(*10)
   10 PRINT *, Y, Z
      END
      SUBROUTINE AX(N, X)
      INTEGER N
      REAL X(*)
      X(1) = REAL(N)
      END
      SUBROUTINE BX(N, X)
      INTEGER N
      REAL X(N)
      X(1) = 0.0
      END
      REAL FUNCTION F(X)
      F = X
      END
      REAL FUNCTION G(A, B)
      G = A + B
      END
      SUBROUTINE CX(N)
      INTEGER N
      PRINT *, N
      END
      SUBROUTINE EX(N)
      PRINT *, N
      RETURN
      ENTRY EY(M)
      PRINT *, M
      END
      SUBROUTINE DX(M)
      INTEGER M(4)
      PRINT *, M
      END
      SUBROUTINE SX(S)
      CHARACTER*(*) S
      PRINT *, S
      END
      SUBROUTINE PX(H)
      EXTERNAL H
      PRINT *, H(1.0)
      END
      REAL FUNCTION FN(X)
      FN = 2.0 * X
      END
      SUBROUTINE RX(*)
! expect(7): warning: obsolescent statement
      RETURN 1
      END
