program uy
  use mx
  integer :: ext1, ext2, ext3, later
end program uy
