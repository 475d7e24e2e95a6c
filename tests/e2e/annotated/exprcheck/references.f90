! status: 2
program references
  character*10 longs(2)
  call two(1, 2)
  call two(b=2, a=1)
! expect(3): error: too few arguments for the procedure TWO
  call two(1)
! expect(18): error: too many arguments for the procedure TWO
  call two(1, 2, 3)
! expect(3): error: keyword argument missing for the procedure TWO
  call two(c=1, a=2)
! expect(3): error: improper keyword arguments encountered for the procedure TWO
  call two(1, 2, c=3)
! expect(15): error: incompatible argument for the procedure TWO
  call two(1, 2.5)
! expect(15): error: character length not agreed with that of the dummy argument
  call shaped(longs)
  call shorts(longs)
  call chars(longs, 20)
! expect(18): error: keyword is not allowed
  call outside(x=1)
contains
  subroutine two(a, b)
    integer a, b
    a = b
  end subroutine two
  subroutine shaped(s)
    character*5 s(:)
    s(1) = 'x'
  end subroutine shaped
  subroutine shorts(s)
    character*5 s(2)
    s(1) = 'x'
  end subroutine shorts
  subroutine chars(s, n)
    integer n
    character*1 s(n)
    s(n) = 'x'
  end subroutine chars
end program references

subroutine again(n)
! expect(3): error: recursive call of a non-recursive or statement function
  call again(n - 1)
end subroutine again
