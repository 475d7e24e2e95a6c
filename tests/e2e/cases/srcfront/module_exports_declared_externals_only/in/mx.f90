module mx
  external ext1, ext2
  real :: ext2
  interface
    subroutine ext3(i)
      integer :: i
    end subroutine ext3
  end interface
contains
  subroutine s0()
    call work(1)
    call later(2)
    call ext1
    call ext3(3)
    y = f(2.0)
    z = ext2(y)
  end subroutine s0
  subroutine later(i)
    integer :: i
    call work(i)
  end subroutine later
  subroutine s2()
    call t
  contains
    subroutine t
      call deep(4)
    end subroutine t
  end subroutine s2
end module mx
