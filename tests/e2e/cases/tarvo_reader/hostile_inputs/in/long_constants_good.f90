program p
  character(len=huge(0)), parameter :: w1 = 'abcdef'
  character(len=huge(0)), parameter :: w2 = 'abcdef'
  character(len=huge(0)), parameter :: w3 = 'abcdef'
  character(len=huge(0)), parameter :: w4 = 'abcdef'
  character(len=huge(0)), parameter :: w5 = 'abcdef'
  character(len=huge(0)), parameter :: w6 = 'abcdef'
  character(len=huge(0)), parameter :: w7 = 'abcdef'
  character(len=huge(0)), parameter :: w8 = 'abcdef'
  print *, len(w1), w2(1:3), w3(2:2), w4(4:6), w5(1:1), w6(6:6), w7(3:4), w8(5:5)
end program p
