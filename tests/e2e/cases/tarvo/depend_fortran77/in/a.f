      PROGRAM A
      CALL B(1)
      END
