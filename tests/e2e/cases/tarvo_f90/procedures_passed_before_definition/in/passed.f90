module m6
  implicit none
contains
  subroutine s
    call ind(foo)
    call ind(nothing)
  end subroutine s
  subroutine ind(g)
    interface
      subroutine g
      end subroutine g
    end interface
    call g
  end subroutine ind
  subroutine foo
    print *, 'foo'
  end subroutine foo
end module m6
subroutine ext
  implicit none
  call other(bar)
end subroutine ext
