program long
  real :: alpha_value_one, beta_value_two, gamma_value_three, delta_value_four, epsilon_value_five
  alpha_value_one = 1.0
  beta_value_two = 2.0
  gamma_value_three = 3.0
  delta_value_four = 4.0
  epsilon_value_five = alpha_value_one + beta_value_two * gamma_value_three - delta_value_four / alpha_value_one + &
       beta_value_two * gamma_value_three
  print *, epsilon_value_five
end program long
