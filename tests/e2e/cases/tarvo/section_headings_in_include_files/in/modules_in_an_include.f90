include 'mods.inc'
program q
  use m
  call s(1)
  call a_rather_long_name_of_24(2)
end program q
