program p
  integer :: i = 99999999999
  integer :: j = 99999999999
  integer :: k = 99999999999
end program p
