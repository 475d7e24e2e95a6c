module physical_constants
  implicit none
  type quantity
    real :: value
    character(len=8) :: units
  end type quantity
  type(quantity), parameter :: light_speed = quantity(2.998e8, 'm/s')
  type(quantity), parameter :: gravity = quantity(9.81, 'm/s**2')
end module physical_constants
program fall
  use physical_constants
  implicit none
  real :: t, d
  t = 2.0
  d = 0.5 * gravity%value * t**2
  print *, 'distance ', d, ' m after ', t, ' s'
  print *, 'gravity in ', gravity%units, ' light speed ', light_speed%value
  print *, 'first letter of the units: ', gravity%units(1:1)
end program fall
