      PROGRAM G
      PRINT *, Y
      END
