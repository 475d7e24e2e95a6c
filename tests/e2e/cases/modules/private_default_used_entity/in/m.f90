module ma
integer :: x = 1
integer :: z = 3
end module ma
module mb
use ma
private
integer, public :: y = 2
public :: z
end module mb
