      PROGRAM W                                                         
c     a comment in lower case is no statement                           
      X = 1 ! FIRST                                                     
      Y = 2 ! SECOND                                                    
D     Z = 3                                                             
D     Z = 4                                                             
	Z = 5                                                                  
	Z = 6                                                                  
      z = 7                                                             
      x = 8                                                             
      PRINT *, X, Y, Z
      END
