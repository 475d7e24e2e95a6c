module m
integer :: a(3)
end module m
