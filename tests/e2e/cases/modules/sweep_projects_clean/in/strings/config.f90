module config
  use strings, only: maxlen, upper => to_upper
  implicit none
  private
  public :: load_config, show_config, nsteps, dt, label, verbose, get_dt, get_steps
  integer, save :: nsteps
  real, save :: dt
  character(len=32), save :: label
  logical, save :: verbose
  namelist /run/ nsteps, dt, label, verbose
contains
  subroutine load_config(unit, ios)
    integer, intent(in) :: unit
    integer, intent(out) :: ios
    nsteps = 10
    dt = 0.1
    label = 'default'
    verbose = .false.
    read (unit, nml=run, iostat=ios)
    label = upper(label)
  end subroutine load_config

  subroutine show_config(unit)
    integer, intent(in) :: unit
    write (unit, nml=run)
  end subroutine show_config

  real function get_dt(scale)
    real, intent(in) :: scale
    integer :: get_steps
    get_dt = dt * scale
    return
  entry get_steps(scale)
    get_steps = nint(nsteps * scale)
  end function get_dt
end module config
