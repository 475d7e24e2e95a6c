! The masked ELSEWHERE of Fortran 95 is not Fortran 90: the mask is text
! after the end of an ELSEWHERE statement, and a plain ELSEWHERE after it is
! the construct's second one. (tarvo reads this file too: see the case
! tarvo_f90/masked_elsewhere_refused.)
subroutine clip(a)
  real :: a(3)
  where (a > 2.0)
    a = 2.0
! expect(13): error: extra text after expected end of statement
  elsewhere (a < 0.0)
    a = 0.0
! expect(3): error: an ELSEWHERE has already appeared for the corresponding block WHERE
  elsewhere
    a = 1.0
  end where
end subroutine clip

subroutine plain(a)
  real :: a(3)
  where (a > 2.0)
    a = 2.0
  elsewhere
    a = 0.0
  end where
end subroutine plain
