! status: 2
! A labelled DO does not end on a statement that ends or divides a construct.
program p
integer :: i, j
j = 0
do 10 i = 1, 20
if (i > 3) then
j = j + 1
! expect(4): error: invalid terminal statement of a DO loop
10 end if
do 20 i = 1, 20
select case (i)
case (1)
j = j + 1
! expect(4): error: invalid terminal statement of a DO loop
20 end select
do 30 i = 1, 3
if (i > 1) then
j = j - 1
end if
30 continue
do 40 i = 1, 3
! expect(4): warning: use of a nonblock do-construct is obsolescent
40 j = j + i
end program p
