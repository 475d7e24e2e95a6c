block data init
  common /c/ k
  data k /1/
end block data init
