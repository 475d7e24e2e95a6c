module merge_sort
  implicit none
contains
  recursive subroutine sort(a)
    integer, intent(inout) :: a(:)
    integer :: n
    n = size(a)
    if (n < 2) return
    call sort(a(1:n/2))
    call sort(a(n/2+1:))
    a = merge(a(1:n/2), a(n/2+1:))
  end subroutine sort
  function merge(a, b) result(c)
    integer, intent(in) :: a(:), b(:)
    integer :: c(size(a) + size(b))
    integer :: k, pos, t
    c = (/ a, b /)
    do k = size(a) + 1, size(c)
      t = c(k)
      pos = k - 1
      do while (pos >= 1)
        if (c(pos) <= t) exit
        c(pos + 1) = c(pos)
        pos = pos - 1
      end do
      c(pos + 1) = t
    end do
  end function merge
  subroutine user(x)
    real, intent(in) :: x
    print *, scale(x)
  end subroutine user
end module merge_sort
