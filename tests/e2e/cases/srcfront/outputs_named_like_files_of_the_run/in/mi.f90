module mi
  include 'mi.inc'
end module mi
