program cont
  real a(100), b(100), c(100), d(10, 10)
  integer i
!HPF$ PROCESSORS procs(4), grid(2, 2)
!HPF$ TEMPLATE t(100), t2(10, 10)
!HPF$ DISTRIBUTE t(BLOCK) &
!HPF$    ONTO procs
!HPF$ ALIGN a(i) &
! a plain comment between the lines of a directive
!HPF$    & WITH t(i)
!HPF$ ALIGN b(:) &
!HPF$   WITH &
!HPF$   t(:)
!hpf$ align c(:) &
!hpf$   with t2(:, :)
!HPF$ DISTRIBUTE d(BLOCK, &
!HPF$   CYCLIC) ONTO grid
  do i = 1, 100
    a(i) = real(i)
  end do
  b = 2.0 * a
  c = a + b
  d = 1.0
  print *, c(100), d(1, 1)
end program cont
