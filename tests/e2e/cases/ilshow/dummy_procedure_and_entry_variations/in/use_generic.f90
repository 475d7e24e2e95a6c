program q
  use me3
  call clear
  call reset
end program q
