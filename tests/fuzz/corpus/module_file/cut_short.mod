VAROK IL file (v2.30F)
0,h1,f1,c1,p3,t10,l0,x1,o8,i1,s0,u0,a14,b48,d0,k0,m1,q0,r0,n1,j0,e0,z8,w77,v4
h0=f0,0,o0,5h2.4.1,24hThu Dec 10 18:27:38 2026,N,1
f0=5hm.f90,5hm.f90,1,23,1,0,0,0
a0=1hM
o0=a0,0