program q
  use gone
end program q
