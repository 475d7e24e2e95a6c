program p
x = 1
x = y(
end
