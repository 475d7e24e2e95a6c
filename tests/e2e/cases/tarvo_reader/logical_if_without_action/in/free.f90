! A logical IF whose action is missing (THEN forgotten) ends where its
! action should begin; the IF forms around it are valid.
program p
  real :: beta
  beta = 2.0
  if (beta > 1.0)
  if (beta > 1.0) beta = 1.0
  if (beta > 1.0) then
     beta = 0.5
  end if
  if ((beta > 1.0) .and. (beta < 3.0))   ! then forgotten
  if ((beta > 1.0) .and. (beta < 3.0)) print *, beta
  print *, beta
end program p
