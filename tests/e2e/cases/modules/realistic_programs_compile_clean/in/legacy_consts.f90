! PARAMETER statements confirmed by later type statements, and character
! arrays handed on by storage sequence.
subroutine fill(buf)
  parameter (nwords = 10, lenw = 8)
  integer nwords, lenw
  character*8 buf(nwords)
  integer i
  do i = 1, nwords
    buf(i) = 'word'
  end do
  call putbuf(buf, nwords * lenw)
end subroutine fill
subroutine putbuf(chars, n)
  integer n
  character*1 chars(n)
  integer k
  do k = 1, n
    if (chars(k) /= ' ') print *, chars(k)
  end do
end subroutine putbuf
