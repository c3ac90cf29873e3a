f(a, "x", 1, true, nil, g(), ...)
local t = {1, 2, h(3)}
for i = 1, 3 do k(i > 2 and "a" or "b") end
