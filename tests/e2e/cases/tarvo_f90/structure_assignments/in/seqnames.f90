subroutine other_names
  implicit none
  type a
    sequence
    real :: x, y
  end type a
  type b
    sequence
    real :: x, y
  end type b
  type c
    sequence
    real :: u, v
  end type c
  type holder
    sequence
    type(a) :: in
    type(a) :: row(2)
  end type holder
  type(a) :: va, vas(3)
  type(b) :: vb, vbs(3)
  type(c) :: vc
  type(holder) :: h
  vb = b(1.0, 2.0)
  vbs = vb
  vc = c(3.0, 4.0)
  va = vb
  va = vc
  vas = vb
  vas(2) = vb
  vas = vbs
  vas(1:2) = vbs(2:3)
  h%in = vb
  h%row(1) = vc
  vb = h%in
  vc = h%row(2)
  va = b(1.0, 2.0)
  va = a(1.0, 2.0)
  vas = va
  h%in = vas(3)
  h%row = vas(2:3)
  va = h%row(1)
  print *, va, vas, vb, vbs, vc, h
end subroutine other_names
program seq_host
  implicit none
  type inner
    sequence
    integer :: k
  end type inner
  type rec
    sequence
    integer :: id
    real :: w(2)
    character(len=4) :: tag
    type(inner) :: in
    real, pointer :: p
  end type rec
  type link
    sequence
    integer :: k
    type(link), pointer :: next
  end type link
  type(rec) :: h
  type(link) :: lk
  lk%k = 1
  nullify (lk%next)
  call same
  call spelled
  call named
  call kinds
  call lens
  call bounds
  call ranks
  call order
  call pointers
  call nestname
  call nestcomp
  call selfsame
  call selfother
contains
  subroutine same
    type inner
      sequence
      integer :: k
    end type inner
    type rec
      sequence
      integer :: id
      real :: w(2)
      character(len=4) :: tag
      type(inner) :: in
      real, pointer :: p
    end type rec
    type(rec) :: l
    l = h
    h = l
    h%in = l%in
  end subroutine same
  subroutine spelled
    type rec
      sequence
      integer(kind=4) :: id
      real*4, dimension(1:2) :: w
      character*4 :: tag
      type(inner) :: in
      real(4), pointer :: p
    end type rec
    type(rec) :: l
    l = h
  end subroutine spelled
  subroutine named
    type rec
      sequence
      integer :: id
      real :: v(2)
      character(len=4) :: tag
      type(inner) :: in
      real, pointer :: p
    end type rec
    type(rec) :: l
    l = h
  end subroutine named
  subroutine kinds
    type rec
      sequence
      integer :: id
      double precision :: w(2)
      character(len=4) :: tag
      type(inner) :: in
      real, pointer :: p
    end type rec
    type(rec) :: l
    l = h
  end subroutine kinds
  subroutine lens
    type rec
      sequence
      integer :: id
      real :: w(2)
      character(len=5) :: tag
      type(inner) :: in
      real, pointer :: p
    end type rec
    type(rec) :: l
    l = h
  end subroutine lens
  subroutine bounds
    type rec
      sequence
      integer :: id
      real :: w(0:1)
      character(len=4) :: tag
      type(inner) :: in
      real, pointer :: p
    end type rec
    type(rec) :: l
    l = h
  end subroutine bounds
  subroutine ranks
    type rec
      sequence
      integer :: id
      real :: w(2,1)
      character(len=4) :: tag
      type(inner) :: in
      real, pointer :: p
    end type rec
    type(rec) :: l
    l = h
  end subroutine ranks
  subroutine order
    type rec
      sequence
      real :: w(2)
      integer :: id
      character(len=4) :: tag
      type(inner) :: in
      real, pointer :: p
    end type rec
    type(rec) :: l
    l = h
  end subroutine order
  subroutine pointers
    type rec
      sequence
      integer :: id
      real :: w(2)
      character(len=4) :: tag
      type(inner) :: in
      real :: p
    end type rec
    type(rec) :: l
    l = h
  end subroutine pointers
  subroutine nestname
    type inner2
      sequence
      integer :: k
    end type inner2
    type rec
      sequence
      integer :: id
      real :: w(2)
      character(len=4) :: tag
      type(inner2) :: in
      real, pointer :: p
    end type rec
    type(rec) :: l
    l = h
  end subroutine nestname
  subroutine nestcomp
    type inner
      sequence
      integer :: j
    end type inner
    type rec
      sequence
      integer :: id
      real :: w(2)
      character(len=4) :: tag
      type(inner) :: in
      real, pointer :: p
    end type rec
    type(rec) :: l
    l = h
    h%in = l%in
  end subroutine nestcomp
  subroutine selfsame
    type link
      sequence
      integer :: k
      type(link), pointer :: next
    end type link
    type(link) :: l
    l = lk
    lk = l
  end subroutine selfsame
  subroutine selfother
    type link
      sequence
      integer :: j
      type(link), pointer :: next
    end type link
    type(link) :: l
    l = lk
  end subroutine selfother
end program seq_host
subroutine local_twin
  use seqpair, only: p => pair, mp
  implicit none
  type twin
    sequence
    real :: x, y
  end type twin
  type(p) :: q
  type(twin) :: t
  t = twin(1.0, 2.0)
  q = t
  t = mp
  mp = t
  q = mp
  mp = q
  print *, q, t
end subroutine local_twin
subroutine renamed_twin
  use seqpair, only: twin => pair, mp
  implicit none
  type(twin) :: t
  t = mp
  call inner
  print *, t
contains
  subroutine inner
    type twin
      sequence
      real :: x, y
    end type twin
    type(twin) :: l
    l = t
    mp = l
    l = twin(1.0, 2.0)
    print *, l
  end subroutine inner
end subroutine renamed_twin
subroutine local_pair
  use seqpair, only: mpair => pair, mp
  implicit none
  type pair
    sequence
    real :: x, y
  end type pair
  type(pair) :: l
  type(mpair) :: m
  l = mp
  mp = l
  m = l
  l = m
  print *, l, m
end subroutine local_pair
subroutine two_modules
  use seqpair, only: p1 => pair, mp
  use seqpair2, only: p2 => pair, mp2
  use seqtwin, only: mt
  implicit none
  type(p1) :: q1
  type(p2) :: q2
  mp = mp2
  mp2 = mp
  q1 = q2
  q2 = mp
  mt = mp
  mp2 = mt
  print *, q1, q2
end subroutine two_modules
subroutine relayed
  use seqrelay, only: rp, twin
  use seqpair, only: mp, pair
  use seqtwin, only: other => twin, mt
  implicit none
  type(twin) :: t
  type(pair) :: p
  t = mp
  mp = rp
  p = t
  rp = p
  rp = mt
  mt = t
  print *, t, p
end subroutine relayed
subroutine module_names
  use plainab
  implicit none
  pa = pb
  pb = pa
  pa = a(1.0, 2.0)
  pb = a(1.0, 2.0)
end subroutine module_names
subroutine module_seq_names
  use seqab
  implicit none
  sa = sb
  sb = sa
  sa = a(1.0, 2.0)
end subroutine module_seq_names
subroutine defined
  use seqassign
  implicit none
  sa = sb
  sb = sa
end subroutine defined
function make_rec(i)
  implicit none
  type rec
    sequence
    integer :: id
    real :: w
  end type rec
  integer, intent(in) :: i
  type(rec) :: make_rec
  make_rec = rec(i, 0.0)
end function make_rec
subroutine use_rec
  implicit none
  type rec
    sequence
    integer :: id
    real :: w
  end type rec
  type(rec), external :: make_rec
  type(rec) :: r
  r = make_rec(1)
  print *, r
end subroutine use_rec
subroutine constructed
  implicit none
  type a
    sequence
    real :: x, y
  end type a
  type b
    sequence
    real :: x, y
  end type b
  type holder
    sequence
    type(a) :: in
  end type holder
  type(b) :: vb
  type(holder) :: h
  vb = b(1.0, 2.0)
  h = holder(vb)
  h = holder(a(1.0, 2.0))
  print *, h
end subroutine constructed
