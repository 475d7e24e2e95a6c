#!/usr/bin/env bash
# Writes a chain of N modules to stdout, each using the one before, and a
# main program that uses the last. Module K (9 lines from line 9(K-1)+1)
# declares VK and a subroutine SK(X) that sets X from VK and V(K-1); the
# program (lines 9N+1 to 9N+7) declares K and NEVER (line 9N+4), calls S1
# and prints V1, V(N/2), VN, K and W (line 9N+6): W is declared nowhere, and
# NEVER is not used.
n=${1:-1000}
for ((i = 1; i <= n; i++)); do
  echo "module m$i"
  if [ "$i" -gt 1 ]; then echo "  use m$((i - 1))"; else echo "  implicit none"; fi
  echo "  integer :: v$i = $i"
  echo "contains"
  echo "  subroutine s$i(x)"
  echo "    integer, intent(out) :: x"
  if [ "$i" -gt 1 ]; then echo "    x = v$i + v$((i - 1))"; else echo "    x = v$i"; fi
  echo "  end subroutine s$i"
  echo "end module m$i"
done
echo "program p"
echo "  use m$n"
echo "  implicit none"
echo "  integer :: k, never"
echo "  call s1(k)"
echo "  print *, v1, v$((n / 2)), v$n, k, w"
echo "end program p"
