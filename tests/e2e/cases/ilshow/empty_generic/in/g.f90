program p
interface gen
end interface
interface operator(-)
end interface operator(-)
end program p
