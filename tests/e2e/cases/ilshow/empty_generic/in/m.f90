module m
interface mgen
end interface mgen
end module m
