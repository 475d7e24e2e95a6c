      subroutine s(k)
      integer k, l, m
      logical ex
      assign 30 to l
      outer: do k = 1, 2
        select case (k)
        case (:1)
          m = 0
        case (5:)
          m = 1
        case (2:4)
          m = 2
        end select
      end do outer
      inquire (file='x.dat', exist=ex)
      go to l (30)
   30 continue
      return
      entry e(k)
      return
      end
