program open
  use secrets
  type(vault) :: w
  type(box) :: b
  shared%secret = 1
  w = vault(1, 2.0)
  b = box(3)
  b%visible = b%visible + 1
  call seal(w, b%visible)
  shared = w
end program open
