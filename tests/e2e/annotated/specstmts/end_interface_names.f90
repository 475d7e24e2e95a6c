! status: 2
program p
interface gen
end interface GEN
interface operator(-)
! expect(15): error: END INTERFACE does not name the generic specification of its INTERFACE statement
end interface operator(+)
interface operator(.add.)
end interface operator(.add.)
interface assignment(=)
end interface assignment(=)
interface other
! expect(15): error: END INTERFACE does not name the generic specification of its INTERFACE statement
end interface gen
interface
! expect(15): error: END INTERFACE does not name the generic specification of its INTERFACE statement
end interface other
interface named
! expect(15): error: END INTERFACE does not name the generic specification of its INTERFACE statement
end interface operator(-)
interface
end interface
end program p
