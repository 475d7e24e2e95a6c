! A program that uses the module: its K and TOTAL are its own, whatever
! the module's procedures name theirs.
program bank
  use ledger
  k = 2
  total = 1.0
  call deposit(total * k)
  call audit()
  print *, balance
end program bank
