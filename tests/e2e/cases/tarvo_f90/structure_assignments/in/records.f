      PROGRAM RECS
      STRUCTURE /PT/
        REAL X, Y
      END STRUCTURE
      STRUCTURE /ITEM/
        INTEGER ID
        RECORD /PT/ POS
      END STRUCTURE
      RECORD /ITEM/ A(3), B
      RECORD /PT/ P, Q
      INTEGER J
      B.ID = 1
      P = B.POS
      A(1) = B
      A(2).POS = Q
      P = B
      J = B
      B.ID = J
      END
