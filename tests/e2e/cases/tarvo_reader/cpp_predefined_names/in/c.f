      PROGRAM R
      unix = 2
      END
