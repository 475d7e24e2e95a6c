! An interface body of two dummies for an external function of three.
module decl
  implicit none
  interface
    real function sum3(a, b)
      real, intent(in) :: a, b
    end function sum3
  end interface
end module decl
real function sum3(a, b, c)
  real, intent(in) :: a, b, c
  sum3 = a + b + c
end function sum3
