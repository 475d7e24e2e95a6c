module m
integer :: counter = 0
end module m
