! A type whose components are private to its module, built and read only
! through the module's procedures; a public type beside it; generics whose
! specifics are all subroutines or all functions.
module sealed_types
  implicit none
  type account
    private
    integer :: id
    real :: balance
  end type account
  type entry
    integer :: id
    real :: amount
  end type entry
  interface post
    module procedure post_one, post_many
  end interface
  interface total
    module procedure total_of, total_all
  end interface
contains
  function open_account(id) result(a)
    integer, intent(in) :: id
    type(account) :: a
    a = account(id, 0.0)
  end function open_account
  subroutine post_one(a, e)
    type(account), intent(inout) :: a
    type(entry), intent(in) :: e
    if (e%id == a%id) a%balance = a%balance + e%amount
  end subroutine post_one
  subroutine post_many(a, es)
    type(account), intent(inout) :: a
    type(entry), intent(in) :: es(:)
    integer :: i
    do i = 1, size(es)
      call post_one(a, es(i))
    end do
  end subroutine post_many
  real function total_of(a)
    type(account), intent(in) :: a
    total_of = a%balance
  end function total_of
  real function total_all(as)
    type(account), intent(in) :: as(:)
    integer :: i
    total_all = 0.0
    do i = 1, size(as)
      total_all = total_all + as(i)%balance
    end do
  end function total_all
end module sealed_types

program bank
  use sealed_types
  implicit none
  type(account) :: a, b(2)
  type(entry) :: e(3)
  integer :: i
  a = open_account(1)
  do i = 1, 3
    e(i) = entry(1, real(i))
  end do
  call post(a, e)
  call post(a, entry(1, 5.0))
  b = a
  print *, total(a), total(b)
end program bank
